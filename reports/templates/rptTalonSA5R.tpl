# The apparatus repair talon on the right half of a landscape sheet (50): the centre,
# the repair, the apparatus and its owner, the fault, the serial number's bars and the
# storage warning. Places in twips.
Page rptTalonSA5R Width=16470 Height=11910 Orientation=2 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=9.75
Image imLogo(0) Left=8235 Top=180 Width=1095 Height=1050
Label lbOrgan(0) Left=9390 Top=75 Width=6555 Height=315 Caption="Сервисный центр" FontSize=12 FontBold=True Alignment=1
Label lbPhone(0) Left=9405 Top=450 Width=6555 Height=315 Caption=" " FontSize=12 FontBold=True Alignment=1
Label lbAdress(0) Left=9390 Top=810 Width=6555 Height=315 Caption=" " FontSize=12 FontBold=True Alignment=1
Label lbReport(9) Left=8325 Top=1215 Width=4770 Height=375 Caption="Накладная на принятие в ремонт №" FontSize=12 FontBold=True
Label lbReport(1) Left=12990 Top=1215 Width=840 Height=375 Caption=" " FontSize=12 FontBold=True
Label lbReport(2) Left=13830 Top=1215 Width=600 Height=375 Caption="от" FontSize=12 FontBold=True
Label lbReport(3) Left=14430 Top=1215 Width=1500 Height=375 Caption=" " FontSize=12 FontBold=True
Label lbReport(0) Left=8325 Top=2115 Width=3120 Height=240 Caption="Штрих - код"
Label lbReport(8) Left=8310 Top=2445 Width=1725 Height=345 Caption="Производитель" BorderStyle=1
Label lbData2(4) Left=10020 Top=2445 Width=5955 Height=345 Caption=" " BorderStyle=1
Label lbReport(11) Left=8310 Top=2790 Width=1725 Height=345 Caption="Тип" BorderStyle=1
Label lbData2(5) Left=10020 Top=2790 Width=5955 Height=345 Caption=" " BorderStyle=1
Label lbReport(10) Left=8310 Top=3135 Width=1725 Height=345 Caption="Аппарат" BorderStyle=1
Label lbData2(0) Left=10020 Top=3135 Width=5955 Height=345 Caption=" " BorderStyle=1
Label lbReport(4) Left=8310 Top=3480 Width=1725 Height=450 Caption="Владелец" BorderStyle=1
Label lbData2(1) Left=10020 Top=3480 Width=5955 Height=450 Caption=" " BorderStyle=1
Label lbReport(6) Left=8310 Top=3915 Width=1725 Height=345 Caption="Телефон" BorderStyle=1
Label lbData2(2) Left=10020 Top=3915 Width=5955 Height=345 Caption=" " BorderStyle=1
Label lbReport(13) Left=8310 Top=4260 Width=1725 Height=1050 Caption="Описание неисправности" BorderStyle=1
Label lbData2(3) Left=10020 Top=4260 Width=5955 Height=1050 Caption=" " BorderStyle=1
Label lbRem(0) Left=8325 Top=5445 Width=7665 Height=4875 Caption=" " FontSize=8.25
Label lbReport(12) Left=8280 Top=10485 Width=1770 Height=360 Caption="В ремонт принял" Alignment=1
Label lbReport(29) Left=11835 Top=10530 Width=4230 Height=360 Caption=" "
Shape shBC(0) Left=8325 Top=1700 Width=15 Height=15 Visible=False
Frame fmFooter Left=8145 Top=11025 Width=7935 Height=435
  Label lbFooterF(0) Left=0 Top=120 Width=3435 Height=315 Caption=" " FontSize=8.25
  Label lbFooterF(1) Left=4600 Top=120 Width=3195 Height=315 Caption=" " FontSize=8.25 Alignment=1
End
TextBox txHeader Left=8325 Top=5445 Width=7665 Height=4875 Text=" " Visible=False
