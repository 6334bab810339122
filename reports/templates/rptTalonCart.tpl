# The cartridge reception talon (34) on the left half of a landscape sheet: the
# centre's requisites and logo, the customer, one numbered row a cartridge (the
# recommendation, the model, the barcode with its bars), the client information, who
# issued it, the client's signature and the cartridge-status page. Places in twips.
Page rptTalonCart Width=8235 Height=11910 Orientation=2 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=8
Image imLogo Left=270 Top=135 Width=1095 Height=1050
Label lbHeader Left=1395 Top=135 Width=6570 Height=240 Caption="Организация" FontSize=9.75
Label lbTitle(0) Left=315 Top=675 Width=7605 Height=375 Caption="Талон на приём картриджей" FontSize=12 FontBold=True Alignment=2
Label lbTitle(1) Left=315 Top=1260 Width=1035 Height=285 Caption="Заказчик" FontSize=9.75
Label lbTitle(2) Left=1395 Top=1260 Width=6525 Height=285 Caption=" " FontSize=9.75
Frame fmHeader Left=270 Top=1575 Width=7680 Height=355
  Label lbReportF(0) Left=0 Top=0 Width=450 Height=360 Caption="№" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(1) Left=435 Top=0 Width=1260 Height=360 Caption="Рекомендация" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(2) Left=1680 Top=0 Width=3735 Height=360 Caption="Модель" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(3) Left=5400 Top=0 Width=2280 Height=360 Caption="Штрих-код" FontSize=9.75 BorderStyle=1 Alignment=2
End
Label lbData1(0) Left=270 Top=1920 Width=450 Height=615 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=705 Top=1920 Width=1260 Height=615 Caption=" " BorderStyle=1
Label lbData3(0) Left=1950 Top=1920 Width=3735 Height=615 Caption=" " BorderStyle=1 FontSize=9.75
Label lbData4(0) Left=5670 Top=1920 Width=2280 Height=615 Caption=" " BorderStyle=1 Alignment=2
Shape shBC(0) Left=5670 Top=1920 Width=15 Height=15 Visible=False
Label lbRem(0) Left=270 Top=2655 Width=7680 Height=285 Caption="Информация для клиента" Visible=False FontSize=9.75 FontBold=True Alignment=2
Label lbRem(1) Left=270 Top=2970 Width=7665 Height=195 Caption=" " Visible=False
Label lbRem(2) Left=270 Top=3195 Width=7665 Height=285 Caption="КАРТРИДЖИ ВЫДАЮТСЯ НА ОСНОВАНИИ ДАННОГО ТАЛОНА" Visible=False FontSize=9.75 FontBold=True Alignment=2
Label lbRem(3) Left=270 Top=3510 Width=7665 Height=285 Caption="Талон выдал " Visible=False FontSize=9.75
Label lbRem(4) Left=270 Top=3870 Width=7395 Height=285 Caption="С информацией ознакомлен   ________________" Visible=False FontSize=9.75
Frame fmFooter Left=135 Top=10845 Width=7755 Height=345
  Label lbInfor Left=45 Top=45 Width=7620 Height=240 Caption="Информация о состоянии картриджа" FontSize=9.75 Alignment=2
  Label lbFooterF(0) Left=45 Top=0 Width=3000 Height=240 Caption=" " Visible=False
  Label lbFooterF(1) Left=4620 Top=0 Width=3000 Height=240 Caption=" " Visible=False Alignment=1
End
TextBox txHeader Left=1395 Top=135 Width=6570 Height=600 Text=" " Visible=False
