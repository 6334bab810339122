# The cartridge talon on A4 (36) in three blocks to be cut apart: the reception talon
# with the centre's head block, the readiness talon and the work order, each listing the
# same cartridges with their bars. Places in twips.
Page rptTalonCartA4_3 Width=11910 Height=16470 Orientation=1 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=8.25
Frame frStart Left=390 Top=120 Width=10875 Height=3285
  Image imLogo Left=60 Top=150 Width=1425 Height=1200
  Label lbCaption Left=3030 Top=300 Width=7350 Height=375 Caption="Талон на получение картриджей №" FontSize=14.25 Alignment=2
  Label lbRemark Left=2580 Top=780 Width=8295 Height=1920 Caption=" "
  Label lbHeader Left=60 Top=1440 Width=2475 Height=1245 Caption="Организация" FontSize=9 FontBold=True
  Label lbReport(4) Left=75 Top=2850 Width=1080 Height=315 Caption="Заказчик:" FontSize=9.75 FontBold=True
  Label lbReport(5) Left=9000 Top=2550 Width=1800 Height=240 Caption="Штрих - код" Visible=False
  Label lbCastomer(0) Left=1260 Top=2850 Width=9675 Height=315 Caption=" " FontSize=9.75
  TextBox txHeader Left=60 Top=1440 Width=2475 Height=1245 Text=" " Visible=False
End
TextBox txHeaderLb Left=405 Top=4050 Width=10770 Height=240 Text=" " Visible=False
Label lbData1(0) Left=405 Top=3540 Width=465 Height=420 Caption=" " BorderStyle=1 FontSize=9 Alignment=2
Label lbData2(0) Left=855 Top=3540 Width=1335 Height=420 Caption=" " BorderStyle=1
Label lbData3(0) Left=2180 Top=3540 Width=3400 Height=420 Caption=" " BorderStyle=1
Label lbData4(0) Left=5565 Top=3540 Width=2430 Height=420 Caption=" " BorderStyle=1
Label lbData5(0) Left=7980 Top=3540 Width=2040 Height=420 Caption=" " BorderStyle=1
Label lbData6(0) Left=10005 Top=3540 Width=1290 Height=420 Caption=" " BorderStyle=1 Alignment=1
Shape shBC(0) Left=7980 Top=3540 Width=15 Height=15 Visible=False
Label lbInfor(1) Left=405 Top=4050 Width=10770 Height=240 Caption="Информация о состоянии картриджа http://www.karvo.example/laser/cs.php" FontSize=9.75 Visible=False
Label lbInfor(0) Left=405 Top=4365 Width=10815 Height=240 Caption="Информация о состоянии картриджа http://www.karvo.example/laser/cs.php" FontSize=9.75 Visible=False
Frame fmFooter Left=495 Top=15705 Width=10590 Height=555
  Label lbFooterF(0) Left=180 Top=180 Width=3435 Height=315 Caption=" "
  Label lbFooterF(1) Left=7335 Top=135 Width=3195 Height=315 Caption=" " Alignment=1
End
