# The cartridge reception talon (34) on the right half of a landscape sheet: the
# centre's requisites and logo, the customer, one numbered row a cartridge (the
# recommendation, the model, the barcode with its bars), the client information, who
# issued it, the client's signature and the cartridge-status page. Places in twips.
Page rptTalonCartR Width=16470 Height=11910 Orientation=2 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=8
Image imLogo Left=8460 Top=225 Width=1095 Height=1050
Label lbHeader Left=9585 Top=225 Width=6570 Height=240 Caption="Организация" FontSize=9.75
Label lbTitle(0) Left=8505 Top=765 Width=7605 Height=375 Caption="Талон на приём картриджей" FontSize=12 FontBold=True Alignment=2
Label lbTitle(1) Left=8505 Top=1350 Width=1035 Height=285 Caption="Заказчик" FontSize=9.75
Label lbTitle(2) Left=9585 Top=1350 Width=6525 Height=285 Caption=" " FontSize=9.75
Frame fmHeader Left=8460 Top=1665 Width=7680 Height=355
  Label lbReportF(0) Left=0 Top=0 Width=450 Height=360 Caption="№" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(1) Left=435 Top=0 Width=1620 Height=360 Caption="Рекомендация" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(2) Left=2040 Top=0 Width=3735 Height=360 Caption="Модель" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(3) Left=5760 Top=0 Width=1920 Height=360 Caption="Штрих-код" FontSize=9.75 BorderStyle=1 Alignment=2
End
Label lbData1(0) Left=8460 Top=2010 Width=450 Height=615 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=8895 Top=2010 Width=1620 Height=615 Caption=" " BorderStyle=1
Label lbData3(0) Left=10500 Top=2010 Width=3735 Height=615 Caption=" " BorderStyle=1 FontSize=9.75
Label lbData4(0) Left=14220 Top=2010 Width=1920 Height=615 Caption=" " BorderStyle=1 Alignment=2
Shape shBC(0) Left=14220 Top=2010 Width=15 Height=15 Visible=False
Label lbRem(0) Left=8460 Top=2745 Width=7680 Height=285 Caption="Информация для клиента" Visible=False FontSize=9.75 FontBold=True Alignment=2
Label lbRem(1) Left=8460 Top=3060 Width=7665 Height=195 Caption=" " Visible=False
Label lbRem(2) Left=8460 Top=3285 Width=7665 Height=285 Caption="КАРТРИДЖИ ВЫДАЮТСЯ НА ОСНОВАНИИ ДАННОГО ТАЛОНА" Visible=False FontSize=9.75 FontBold=True Alignment=2
Label lbRem(3) Left=8460 Top=3600 Width=7665 Height=285 Caption="Талон выдал " Visible=False FontSize=9.75
Label lbRem(4) Left=8505 Top=3960 Width=7395 Height=285 Caption="С информацией ознакомлен   ________________" Visible=False FontSize=9.75
Frame fmFooter Left=8550 Top=10800 Width=7755 Height=300
  Label lbInfor Left=90 Top=0 Width=7620 Height=240 Caption="Информация о состоянии картриджа http://www.karvo.example/laser/cs.php" FontSize=9.75 Alignment=2
  Label lbFooterF(0) Left=45 Top=0 Width=3000 Height=240 Caption=" " Visible=False
  Label lbFooterF(1) Left=4620 Top=0 Width=3000 Height=240 Caption=" " Visible=False Alignment=1
End
TextBox txHeader Left=9585 Top=225 Width=6570 Height=600 Text=" " Visible=False
